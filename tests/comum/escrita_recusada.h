// A terminal that refuses one write and takes the next, for the tests: the first write to
// standard output that begins with a given text fails with EIO, as on a terminal that has
// been hung up, and none of its bytes arrive; every other write is carried out as ever, on
// the same terminal.
//
// The command gets a seccomp filter (seccomp(2)) just before it starts, from `prepara`,
// which hands each of its writes to standard output over to the test process and waits
// for its answer (seccomp_unotify(2)). The test process reads the bytes of each write from
// the command's memory, refuses the one, and has the kernel carry out the rest. The filter
// stays with the process across execve, so that a command that replaces itself with the
// program (the launcher, in a locale that is not UTF-8) hands over the program's writes
// too. Only write(2) is looked at: the C library's streams write with it.
//
// valgrind does not carry out the seccomp system call; `possivel()` tells whether this
// system can have the filter at all.
#pragma once

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class escrita_recusada {
public:
    // Refuses the first write to standard output whose bytes begin with `inicio`.
    explicit escrita_recusada(std::string inicio) : inicio_(std::move(inicio))
    {
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, canal_) != 0)
            canal_[0] = canal_[1] = -1;
        if (pipe2(paragem_, O_CLOEXEC) != 0)
            paragem_[0] = paragem_[1] = -1;
    }
    ~escrita_recusada()
    {
        if (paragem_[1] >= 0) {
            char c = 0;
            while (write(paragem_[1], &c, 1) < 0 && errno == EINTR) {
            }
        }
        if (vigia_.joinable())
            vigia_.join();
        for (int fd : {canal_[0], canal_[1], paragem_[0], paragem_[1], escuta_})
            if (fd >= 0)
                close(fd);
    }
    escrita_recusada(const escrita_recusada&) = delete;
    escrita_recusada& operator=(const escrita_recusada&) = delete;

    // Whether a process here can have the filter: tried in a child of the test's own.
    static bool possivel()
    {
        pid_t filho = fork();
        if (filho == 0) {
            int escuta = instala_filtro();
            _exit(escuta >= 0 ? 0 : 1);
        }
        int estado = -1;
        while (filho > 0 && waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
        }
        return filho > 0 && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    }

    // For `prepara`, in the command's process just before it starts: installs the filter,
    // and hands the test process the descriptor on which the writes come.
    bool no_comando() const
    {
        int escuta = instala_filtro();
        if (escuta < 0 || canal_[1] < 0)
            return false;
        char byte = 0;
        iovec dado{&byte, 1};
        alignas(cmsghdr) char controlo[CMSG_SPACE(sizeof escuta)] = {};
        msghdr m{};
        m.msg_iov = &dado;
        m.msg_iovlen = 1;
        m.msg_control = controlo;
        m.msg_controllen = sizeof controlo;
        cmsghdr* c = CMSG_FIRSTHDR(&m);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof escuta);
        std::memcpy(CMSG_DATA(c), &escuta, sizeof escuta);
        bool entregue = sendmsg(canal_[1], &m, MSG_NOSIGNAL) == 1;
        close(escuta);
        return entregue;
    }

    // In the test process, once the command has been started: takes the descriptor, and
    // answers each write from then on, until the command's last process has ended and
    // been reaped. False when the command never handed it over (its `prepara` failed).
    bool atende()
    {
        close(canal_[1]);
        canal_[1] = -1;
        char byte = 0;
        iovec dado{&byte, 1};
        alignas(cmsghdr) char controlo[CMSG_SPACE(sizeof(int))] = {};
        msghdr m{};
        m.msg_iov = &dado;
        m.msg_iovlen = 1;
        m.msg_control = controlo;
        m.msg_controllen = sizeof controlo;
        ssize_t n;
        while ((n = recvmsg(canal_[0], &m, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
        }
        cmsghdr* c = n == 1 ? CMSG_FIRSTHDR(&m) : nullptr;
        if (c == nullptr || c->cmsg_type != SCM_RIGHTS)
            return false;
        std::memcpy(&escuta_, CMSG_DATA(c), sizeof escuta_);
        seccomp_notif_sizes tamanhos{};
        if (syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &tamanhos) != 0)
            return false;
        vigia_ = std::thread([this, tamanhos] { responde(tamanhos); });
        return true;
    }

    // Whether the write was met, and refused.
    bool recusou() const { return recusou_; }
    // The writes to standard output after the refused one, carried out or not.
    int escritas_depois() const { return depois_; }

private:
    // Installs the filter in the calling process; gives the descriptor on which its
    // writes to standard output come, or -1.
    static int instala_filtro()
    {
#if defined(__x86_64__)
        constexpr unsigned arquitetura = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
        constexpr unsigned arquitetura = AUDIT_ARCH_AARCH64;
#else
        return -1;
#endif
        // Another architecture's calls go through; write(1, ...) is handed over. The
        // descriptor is an int: the low half of the argument, on a little-endian machine.
        sock_filter passos[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arquitetura, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 0, 3),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, STDOUT_FILENO, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog filtro{static_cast<unsigned short>(sizeof passos / sizeof *passos), passos};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
            return -1;
        return static_cast<int>(
            syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filtro));
    }

    // The answers, on a thread of the test process's own: the kernel holds each write of
    // the command until it has one.
    void responde(seccomp_notif_sizes tamanhos)
    {
        std::vector<char> pedido(std::max<std::size_t>(tamanhos.seccomp_notif, sizeof(seccomp_notif)));
        std::vector<char> resposta(std::max<std::size_t>(tamanhos.seccomp_notif_resp, sizeof(seccomp_notif_resp)));
        for (;;) {
            pollfd espera[2] = {{escuta_, POLLIN, 0}, {paragem_[0], POLLIN, 0}};
            if (poll(espera, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // The test has ended, or no process has the filter any more.
            if (espera[1].revents != 0 || (espera[0].revents & (POLLHUP | POLLERR)) != 0)
                return;
            std::fill(pedido.begin(), pedido.end(), 0);
            auto* p = reinterpret_cast<seccomp_notif*>(pedido.data());
            if (ioctl(escuta_, SECCOMP_IOCTL_NOTIF_RECV, p) != 0) {
                // The writer was ended by a signal meanwhile.
                if (errno == EINTR || errno == ENOENT)
                    continue;
                return;
            }
            std::fill(resposta.begin(), resposta.end(), 0);
            auto* r = reinterpret_cast<seccomp_notif_resp*>(resposta.data());
            r->id = p->id;
            if (recusou_)
                ++depois_;
            if (!recusou_ && comeca_por_inicio(static_cast<pid_t>(p->pid), p->data.args[1], p->data.args[2])) {
                r->error = -EIO;
                recusou_ = true;
            } else {
                r->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
            }
            // ENOENT: the writer has gone meanwhile, and needs no answer.
            ioctl(escuta_, SECCOMP_IOCTL_NOTIF_SEND, r);
        }
    }

    // Whether the `n` bytes at `endereco` in the process `pid` begin with `inicio_`.
    bool comeca_por_inicio(pid_t pid, std::uint64_t endereco, std::uint64_t n) const
    {
        if (n < inicio_.size())
            return false;
        std::string bytes(inicio_.size(), '\0');
        iovec aqui{bytes.data(), bytes.size()};
        iovec la{reinterpret_cast<void*>(static_cast<std::uintptr_t>(endereco)), bytes.size()};
        return process_vm_readv(pid, &aqui, 1, &la, 1, 0) == static_cast<ssize_t>(bytes.size()) &&
               bytes == inicio_;
    }

    std::string inicio_;
    // The socket pair that hands the descriptor over, and the pipe that ends the answers.
    int canal_[2] = {-1, -1};
    int paragem_[2] = {-1, -1};
    int escuta_ = -1;
    std::thread vigia_;
    std::atomic<bool> recusou_ = false;
    std::atomic<int> depois_ = 0;
};
