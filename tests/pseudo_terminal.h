// A program on a pseudo-terminal, for the tests: what it shows, what is typed at it, how
// it ends.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// How the program is started on the terminal.
struct arranque {
    std::vector<std::string> comando{};
    // The answers come through a pipe instead of the terminal.
    bool por_tubo = false;
    // Whether the terminal echoes what is typed.
    bool eco = true;
    // LC_ALL for the program; empty leaves the environment as it is.
    std::string local{};
    // A file for standard error; empty leaves it on the terminal.
    std::string avisos{};
    // The terminal left non-blocking, as a program that shares it may leave it; the pipe
    // of the answers too, when they come through one.
    bool sem_bloqueio = false;
};

class terminal {
public:
    explicit terminal(const arranque& a)
    {
        int tubo[2] = {-1, -1};
        if (a.por_tubo && pipe(tubo) != 0)
            return;
        filho_ = forkpty(&mestre_, nullptr, nullptr, nullptr);
        if (filho_ == 0) {
            if (a.por_tubo) {
                dup2(tubo[0], 0);
                close(tubo[0]);
                close(tubo[1]);
            }
            // No core file from a test that quits a program.
            rlimit sem_core{0, 0};
            setrlimit(RLIMIT_CORE, &sem_core);
            if (!a.local.empty())
                setenv("LC_ALL", a.local.c_str(), 1);
            if (a.sem_bloqueio) {
                fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
                fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK);
            }
            if (!a.avisos.empty()) {
                int fd = open(a.avisos.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                dup2(fd, 2);
                close(fd);
            }
            std::vector<char*> argv;
            for (const std::string& s : a.comando)
                argv.push_back(const_cast<char*>(s.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // Set here, before anything is typed, so that no answer typed at once is echoed.
        if (!a.eco && filho_ > 0) {
            termios t{};
            tcgetattr(mestre_, &t);
            t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            tcsetattr(mestre_, TCSANOW, &t);
        }
        if (a.por_tubo) {
            close(tubo[0]);
            respostas_ = tubo[1];
        } else {
            respostas_ = mestre_;
        }
    }
    ~terminal()
    {
        if (filho_ > 0 && !terminou_) {
            kill(filho_, SIGKILL);
            waitpid(filho_, nullptr, 0);
        }
        if (respostas_ >= 0 && respostas_ != mestre_)
            close(respostas_);
        fecha();
    }
    terminal(const terminal&) = delete;
    terminal& operator=(const terminal&) = delete;

    bool iniciou() const { return filho_ > 0 && mestre_ >= 0; }
    pid_t processo() const { return filho_; }

    // Waits until the screen, from the start, ends with `fim`; false after a few seconds.
    bool espera(const std::string& fim)
    {
        return espera_que([&] {
            return ecra_.size() >= fim.size() &&
                   ecra_.compare(ecra_.size() - fim.size(), fim.size(), fim) == 0;
        });
    }

    // Waits until `texto` shows after what an earlier call found; false after a few
    // seconds.
    bool espera_ver(const std::string& texto)
    {
        return espera_que([&] {
            std::size_t onde = ecra_.find(texto, visto_);
            if (onde == std::string::npos)
                return false;
            visto_ = onde + texto.size();
            return true;
        });
    }

    // Waits a moment and tells whether the program wrote anything new.
    bool calado(int milissegundos)
    {
        std::size_t antes = ecra_.size();
        le_ecra(milissegundos);
        return ecra_.size() == antes;
    }

    void escreve(const std::string& texto)
    {
        ASSERT_EQ(write(respostas_, texto.data(), texto.size()), static_cast<ssize_t>(texto.size()));
    }

    // Reads the rest of the screen and gives the wait status of the program; -1 when it
    // has not ended within a few seconds more.
    int termina()
    {
        while (le_ecra(10000)) {
        }
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            int estado = -1;
            pid_t p = waitpid(filho_, &estado, WNOHANG);
            if (p == filho_) {
                terminou_ = true;
                return estado;
            }
            if (p < 0 || std::chrono::steady_clock::now() > limite)
                return -1;
            usleep(10000);
        }
    }

    // Closes the terminal, as closing its window does.
    void fecha()
    {
        if (mestre_ >= 0)
            close(mestre_);
        if (respostas_ == mestre_)
            respostas_ = -1;
        mestre_ = -1;
    }

    const std::string& ecra() const { return ecra_; }

private:
    template <class condicao>
    bool espera_que(condicao feito)
    {
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!feito()) {
            auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(
                limite - std::chrono::steady_clock::now());
            if (falta.count() <= 0 || !le_ecra(static_cast<int>(falta.count())))
                return false;
        }
        return true;
    }

    // Takes what the program wrote within the time given; false when nothing came, or
    // when nothing has the terminal open any more.
    bool le_ecra(int milissegundos)
    {
        if (mestre_ < 0)
            return false;
        pollfd p{mestre_, POLLIN, 0};
        if (poll(&p, 1, milissegundos) <= 0)
            return false;
        char bloco[4096];
        ssize_t n = read(mestre_, bloco, sizeof bloco);
        if (n <= 0)
            return false;
        ecra_.append(bloco, static_cast<std::size_t>(n));
        return true;
    }

    int mestre_ = -1;
    int respostas_ = -1;
    pid_t filho_ = -1;
    bool terminou_ = false;
    std::string ecra_;
    std::size_t visto_ = 0;
};
